# SPDX-License-Identifier: MIT
# The program for web browsers: vindrel.js, which loads vindrel.wasm (packaging/web has the
# page around them).
#
# A wait for the next tick, and the error box, hand control to the browser: the program's
# stack is unwound into memory and wound up again when the program goes on (emscripten's
# asyncify), every run of Start nested in another's wait with it. Each nested run keeps about
# 150 bytes there: 2 KiB held 12 runs and failed at 13, 32 KiB failed before the 256 that the
# program allows, 64 KiB held them. The room is far more than that, for the error box's own
# event loop on top and for handlers that grow.
#
# Only the functions that can be on the stack at a wait are made to unwind (AsyncifyOnly.txt):
# asyncify in every function that might reach one, through any call of a function pointer,
# would make the page half as large again. Qt delivers no event to a handler that may wait
# (platform/PendingEvents.cpp), so the list holds the program's frames from main to a wait and
# Qt's few between them and the browser.
target_link_options(vindrel PRIVATE "SHELL:-s ASYNCIFY" "SHELL:-s ASYNCIFY_STACK_SIZE=4194304"
  "SHELL:-s ASYNCIFY_ONLY=@${CMAKE_CURRENT_LIST_DIR}/AsyncifyOnly.txt"
  # Every byte is fetched on every visit; the smallest code leaves the pace as it is.
  -Oz)
set_property(TARGET vindrel APPEND PROPERTY LINK_DEPENDS ${CMAKE_CURRENT_LIST_DIR}/AsyncifyOnly.txt)
include(${CMAKE_CURRENT_LIST_DIR}/BrowserFont.cmake)
vindrel_add_browser_font(vindrel)
# What Qt adds for a program in the browser: the runtime's functions its platform calls, and
# its memory.
qt_finalize_target(vindrel)
