// SPDX-License-Identifier: MIT
#include "PageLiveRegion.h"

#include <QString>

#ifdef Q_OS_WASM
#include <emscripten/val.h>
#endif

// In a WebAssembly build, replaces the text of the page element whose id is "drawing"; without
// such an element nothing happens.
void ShowInPageLiveRegion([[maybe_unused]] const QString& description)
{
#ifdef Q_OS_WASM
    emscripten::val region =
        emscripten::val::global("document").call<emscripten::val>("getElementById", std::string("drawing"));
    if (!region.isNull())
        region.set("textContent", description.toStdString());
#endif
}
