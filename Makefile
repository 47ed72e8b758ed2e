# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

.PHONY: run test test-asan bench fuzz build deps clean

deps:
	bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVINDREL_WERROR=$(WERROR)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/vindrel

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

# Speed and memory, as ratios against references measured in the same run.
bench: build
	./$(BUILD_DIR)/bench/vindrel_bench

# The whole test suite built with AddressSanitizer and UndefinedBehaviorSanitizer.
test-asan: deps
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=Debug -DVINDREL_WERROR=$(WERROR) \
	  -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
	cmake --build build-asan -j $(JOBS)
	cd build-asan && LSAN_OPTIONS=suppressions=$(CURDIR)/tests/sanitizers/lsan.supp ctest --output-on-failure -j $(JOBS)

# libFuzzer targets for the number fields, FUZZ_SECONDS (default 60) in all.
fuzz: deps
	bash scripts/install-deps.sh fuzz
	bash tests/fuzz/run.sh

clean:
	rm -rf $(BUILD_DIR) build-asan build-fuzz
