# SPDX-License-Identifier: MIT
# The two set-up commands: `make run` and `make test`. Both install what is missing first.
# Every path is quoted: the project may sit in a folder whose name has spaces, and so may
# BUILD_DIR.
BUILD_DIR ?= build
BUILD_TYPE ?= RelWithDebInfo
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

# A tree is configured again whenever these settings (or CXX) differ from those of its last
# successful configure, or that configure failed; see scripts/configure.sh.
configure = bash scripts/configure.sh "$(1)" -DVINDREL_WERROR=$(WERROR) $(2)

.PHONY: run test test-asan test-arm64 test-debian13 bench bench-quick fuzz build deps clean

deps:
	bash scripts/install-deps.sh

# Everything: the program, what it installs, the tests and the benchmarks.
build: deps
	$(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))
	cmake --build "$(BUILD_DIR)" -j $(JOBS)

# Only the program, started from wherever CMake put it.
run: deps
	$(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=$(BUILD_TYPE))
	cmake --build "$(BUILD_DIR)" -j $(JOBS) --target vindrel
	"$$(cat "$(BUILD_DIR)/vindrel-location")"

test: build
	cd "$(BUILD_DIR)" && ctest --output-on-failure -j $(JOBS)

# Speed and memory against their goals; fails when a figure misses one.
bench: build
	"./$(BUILD_DIR)/bench/vindrel_bench"

# Every figure once from the fewest rounds, goals not enforced: a smoke test for a shared
# machine, which fails only when a figure cannot be measured.
bench-quick: build
	"./$(BUILD_DIR)/bench/vindrel_bench" --quick

# The test suite built with AddressSanitizer and UndefinedBehaviorSanitizer. How the project is
# built, installed and packaged (CTest label `packaging`) is no matter for them, and is left to
# `make test`.
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
test-asan: deps
	$(call configure,build-asan,-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$(SANITIZERS)" -DVINDREL_BENCH=OFF)
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS) --label-exclude packaging

# libFuzzer targets for the number fields, FUZZ_SECONDS (default 60) in all.
fuzz: deps
	bash scripts/install-deps.sh fuzz
	bash tests/fuzz/run.sh

# The arm64 build and its tests through qemu, and the arm64 program compared with the amd64
# one; as root on an amd64 Debian 12 machine.
test-arm64:
	BUILD_DIR="$(BUILD_DIR)" BUILD_TYPE="$(BUILD_TYPE)" JOBS="$(JOBS)" bash scripts/test-arm64.sh

# The committed project built and tested on Debian 13, in a Debian 13 root kept between runs
# (as root, on Debian 12).
test-debian13:
	bash scripts/test-debian13.sh

clean:
	rm -rf "$(BUILD_DIR)" build-asan build-arm64 build-fuzz
