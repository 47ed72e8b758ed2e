# SPDX-License-Identifier: MIT
# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# Every path is quoted: the project may sit in a folder whose name has spaces, and so may
# BUILD_DIR.
BUILD_DIR ?= build
# The build folder's name reaches the commands as it was given, through the environment, which
# neither make nor the shell reads again: "$", quotes and newlines in it stay what they are
# (scripts/build.sh refuses, in one line, a name that CMake cannot build in).
export VINDREL_BUILD_DIR := $(value BUILD_DIR)
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# CI=true, as CI services set it, builds with warnings as errors; CI=false does not.
WERROR := $(if $(filter true 1,$(CI)),ON,OFF)

# $(call build,FOLDER,TARGETS,CMAKE ARGUMENTS[,--complete]): one make at a time configures and
# builds a folder; a tree is configured again whenever these settings (or CXX) differ from those
# of its last successful configure, or that configure failed; see scripts/build.sh and
# scripts/configure.sh.
build = JOBS=$(JOBS) bash scripts/build.sh $(4) "$(1)" "$(2)" -DVINDREL_WERROR=$(WERROR) $(3)
# Everything there is to build: the program, what it installs, the tests and the benchmarks,
# less the parts whose needs are missing (CMake names them). Once they are there, it is
# configured again.
build_all = $(call build,$$VINDREL_BUILD_DIR,all,-DCMAKE_BUILD_TYPE=$(BUILD_TYPE),--complete)

.PHONY: run build build-with-tests test test-asan test-arm64 test-debian13 test-windows web web-run test-web bench-web bench-web-quick bench bench-quick bench-windows fuzz clean

# Only the program, started from wherever CMake put it; only what that needs is installed.
run:
	bash scripts/install-deps.sh program
	$(call build,$$VINDREL_BUILD_DIR,vindrel,-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))
	"$$(cat "$$VINDREL_BUILD_DIR/vindrel-location")"

# What `cmake --install` and the package take: the program, its menu entry and icons.
build:
	bash scripts/install-deps.sh build
	$(build_all)

# The same, with all that the tests and the benchmarks need installed first.
build-with-tests:
	bash scripts/install-deps.sh test
	$(build_all)

test: build-with-tests
	cd "$$VINDREL_BUILD_DIR" && ctest --output-on-failure -j $(JOBS)

# Speed and memory against their goals; fails when a figure misses one.
bench: build-with-tests
	"$$VINDREL_BUILD_DIR/bench/vindrel_bench"

# Every figure once from the fewest rounds: a smoke test for a shared machine, which fails when
# a figure cannot be measured, or when a count of instructions, which the load does not move,
# misses its goal; the timings' goals are not enforced.
bench-quick: build-with-tests
	"$$VINDREL_BUILD_DIR/bench/vindrel_bench" --quick

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer. How the project is
# built, installed and packaged (CTest label `packaging`) is no matter for them, and is left to
# `make test`.
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
test-asan:
	bash scripts/install-deps.sh test
	$(call build,build-asan,all,-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$(SANITIZERS)" -DVINDREL_BENCH=OFF,--complete)
	cd build-asan && ctest --output-on-failure -j $(JOBS) --label-exclude packaging

# libFuzzer targets for the number fields, FUZZ_SECONDS (default 60) in all.
fuzz:
	bash scripts/install-deps.sh program
	bash scripts/install-deps.sh fuzz
	bash tests/fuzz/run.sh

# The arm64 build and its tests through qemu, and the arm64 program compared with the amd64
# one; as root on an amd64 Debian 12 machine.
test-arm64:
	BUILD_DIR="$$VINDREL_BUILD_DIR" BUILD_TYPE="$(BUILD_TYPE)" JOBS="$(JOBS)" bash scripts/test-arm64.sh

# The Windows build and its tests under wine, against Qt built for MinGW from Debian's source
# (kept between runs); as root on an amd64 Debian 12 machine.
test-windows:
	WINDOWS_BUILD_DIR=build-windows JOBS="$(JOBS)" bash scripts/test-windows.sh

# The Windows program's start-up under wine against its reference built for Windows with the
# same Qt; as root on an otherwise idle amd64 Debian 12 machine.
bench-windows:
	WINDOWS_BUILD_DIR=build-windows JOBS="$(JOBS)" bash scripts/bench-windows.sh

# The program for web browsers: a static page in build-web/site, built with Debian's emscripten
# against Qt built for it from Debian's source (kept between runs); as root on an amd64
# Debian 12 machine. web-run serves it on this machine only, at the address it prints.
WEB_PORT ?= 8000
web:
	WEB_BUILD_DIR=build-web JOBS="$(JOBS)" bash scripts/build-web.sh

web-run: web
	python3 scripts/serve_site.py build-web/site "$(WEB_PORT)"

# The page in headless chromium beside the Linux program: its pictures, pace, error box and
# fields.
test-web:
	WEB_BUILD_DIR=build-web BUILD_DIR="$$VINDREL_BUILD_DIR" JOBS="$(JOBS)" bash scripts/test-web.sh

# The page's size and load time against a plain Qt program built for browsers with the same Qt;
# the quick one loads each once and holds only the sizes (as root on amd64 Debian 12).
bench-web:
	WEB_BUILD_DIR=build-web BUILD_DIR="$(BUILD_DIR)" JOBS="$(JOBS)" bash scripts/bench-web.sh

bench-web-quick:
	WEB_BUILD_DIR=build-web BUILD_DIR="$(BUILD_DIR)" JOBS="$(JOBS)" bash scripts/bench-web.sh --quick

# The committed project built and tested on Debian 13, in a Debian 13 root kept between runs
# (as root, on Debian 12).
test-debian13:
	bash scripts/test-debian13.sh

clean:
	rm -rf "$$VINDREL_BUILD_DIR" build-asan build-arm64 build-fuzz build-windows build-web
