# Front door: `make run` plays the game (headless autoplay when there is no display), `make test` builds
# and runs every test. Both install the Debian packages the build needs first.
# The browser: `make web` builds the page into build-web/site, `make web-serve` serves it on
# http://localhost:8000, `make web-test` plays it by touch in headless Chromium.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
BUILD := build
WEB_BUILD := build-web
# The libraries built for the browser, kept between builds and clones.
TAILRUN_WEB_CACHE ?= $(HOME)/.cache/tailrun-web
export TAILRUN_WEB_CACHE
WEB_PORT ?= 8000

.PHONY: deps configure build run test test-sanitized bench bench-all soak clean web-deps web web-serve web-test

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

# Every test again, built with AddressSanitizer and UndefinedBehaviorSanitizer: a read of freed
# memory or an overflow that a test passes over fails it (build-sanitized).
test-sanitized: deps
	@cmake --preset sanitized >/dev/null
	@cmake --build --preset sanitized -j $(JOBS)
	@ctest --preset sanitized -j $(JOBS)

# The performance figures against their goals, one table; bench-all runs every benchmark program.
bench: build
	@python3 tools/bench_table.py $(BUILD)

bench-all: build
	@for b in $(BUILD)/bench/bench_*; do $$b; done

# Bot runs under the sanitizers, the save killed while it writes, the save reader's fuzzer. The full
# soak by default; CI runs a short one (see .ci/run).
SOAK_RUNS ?= 1000
SOAK_SECONDS ?= 600
SOAK_KILLS ?= 300
SOAK_FUZZ_SECONDS ?= 600
soak: deps
	@bash soak/soak.sh $(SOAK_RUNS) $(SOAK_SECONDS) $(JOBS) $(SOAK_KILLS) $(SOAK_FUZZ_SECONDS)

web-deps:
	@bash tools/web/install-deps.sh
	@JOBS=$(JOBS) bash tools/web/build-deps.sh >/dev/null

web: web-deps
	@NODE_PATH=/usr/share/nodejs emcmake cmake -S . -B $(WEB_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DTAILRUN_TESTS=OFF -DTAILRUN_BENCH=OFF -DTAILRUN_CCACHE=OFF -DTAILRUN_WEB_PREFIX=$(TAILRUN_WEB_CACHE)/prefix >/dev/null
	@NODE_PATH=/usr/share/nodejs cmake --build $(WEB_BUILD) -j $(JOBS)
	@echo "The page is in $(WEB_BUILD)/site ($$(du -sh $(WEB_BUILD)/site | cut -f1)); make web-serve serves it"

web-serve: web
	@echo "Serving $(WEB_BUILD)/site on http://localhost:$(WEB_PORT)/ (Ctrl-C stops)"
	@python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(WEB_BUILD)/site

web-test: web
	@node tests/web/play_test.mjs $(WEB_BUILD)/site

clean:
	rm -rf $(BUILD) $(WEB_BUILD)
