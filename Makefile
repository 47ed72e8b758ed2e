# SPDX-License-Identifier: MIT
# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

# A build tree is configured once; later builds keep its settings (the sanitizer tree keeps
# its type), and CMake itself reconfigures when the project's CMake files change.
configure = test -f $(1)/CMakeCache.txt || cmake -S . -B $(1) -DVINDREL_WERROR=$(WERROR) $(2)

.PHONY: run test test-asan test-debian13 bench fuzz build deps clean

deps:
	bash scripts/install-deps.sh

# Everything: the program, what it installs, the tests and the benchmarks.
build: deps
	$(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD_DIR) -j $(JOBS)

# Only the program, started from wherever CMake put it.
run: deps
	$(call configure,$(BUILD_DIR),-DCMAKE_BUILD_TYPE=RelWithDebInfo)
	cmake --build $(BUILD_DIR) -j $(JOBS) --target vindrel
	"$$(cat $(BUILD_DIR)/vindrel-location)"

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Speed and memory against their goals; fails when a figure misses one.
bench: build
	./$(BUILD_DIR)/bench/vindrel_bench

# Every figure once from the fewest rounds, goals not enforced: a smoke test for a shared
# machine, which fails only when a figure cannot be measured.
.PHONY: bench-quick
bench-quick: build
	./$(BUILD_DIR)/bench/vindrel_bench --quick

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
SANITIZERS := -fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer
test-asan: deps
	$(call configure,build-asan,-DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS=$(SANITIZERS)")
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp ctest --output-on-failure -j $(JOBS)

# libFuzzer targets for the number fields, FUZZ_SECONDS (default 60) in all.
fuzz: deps
	bash scripts/install-deps.sh fuzz
	bash tests/fuzz/run.sh

# The arm64 build and its tests through qemu, and the arm64 program compared with the amd64
# one; as root on an amd64 Debian 12 machine.
.PHONY: test-arm64
test-arm64:
	BUILD_DIR=$(BUILD_DIR) JOBS=$(JOBS) bash scripts/test-arm64.sh

# The committed project built and tested on Debian 13, in a Debian 13 root kept between runs
# (as root, on Debian 12).
.PHONY: test-debian13
test-debian13:
	bash scripts/test-debian13.sh

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz
