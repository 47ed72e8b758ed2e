# The two set-up commands: `make run` and `make test`. Both install what is missing first.
BUILD_DIR ?= build
JOBS ?= $(shell nproc)
# CI builds with warnings as errors.
WERROR := $(if $(CI),ON,OFF)

.PHONY: run test bench build deps clean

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

clean:
	rm -rf $(BUILD_DIR)
