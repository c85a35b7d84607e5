# Front door: `make run` plays the game (headless autoplay when there is no display), `make test` builds
# and runs every test. Both install the Debian packages the build needs first.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build

.PHONY: deps configure build run test bench clean

deps:
	@bash tools/install-deps.sh

configure: deps
	@cmake --preset default >/dev/null

build: configure
	@cmake --build --preset default -j $(JOBS)

run: build
	@if [ -n "$$DISPLAY$$WAYLAND_DISPLAY" ]; then $(BUILD)/tailrun; else $(BUILD)/tailrun --headless --autoplay --seconds 30; fi

test: build
	@ctest --preset default -j $(JOBS)

bench: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

clean:
	rm -rf $(BUILD)
