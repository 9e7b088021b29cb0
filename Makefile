# The README's commands. Each installs what it is missing on Debian first (as root; otherwise it
# names the packages and stops).
#   make run [ARGS=...]   the game and its sounds only, then start it (e.g. ARGS=--help)
#   make test             the native suite, then the other standing checks
#   make bench            the benchmarks
#   make install          the game into PREFIX (default /usr/local), under DESTDIR if set
#   make package          a .deb in build/
#   make test-package     that .deb checked by lintian, appstreamcli and desktop-file-validate
#   make web              the browser build: a static site in build-web/ (index.html)
#   make test-web         the browser tests (headless Chromium), part of make test
#   make bench-web        frame times of the heaviest scene in headless Chromium
BUILD ?= build
# cmake --build runs make again below us: no "Entering directory" lines.
MAKEFLAGS += --no-print-directory
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
ARGS ?=

# What each command needs; GoogleTest and Google Benchmark only where they are used.
GAME_PACKAGES := cmake g++ make pkg-config libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri \
                 nlohmann-json3-dev libstb-dev
# The validators check the launcher entry and the AppStream metadata in the suite.
TEST_PACKAGES := $(GAME_PACKAGES) libgtest-dev vorbis-tools appstream desktop-file-utils
BENCH_PACKAGES := $(GAME_PACKAGES) libbenchmark-dev
PACKAGE_PACKAGES := $(GAME_PACKAGES) dpkg-dev file
PACKAGE_CHECK_PACKAGES := $(PACKAGE_PACKAGES) lintian appstream desktop-file-utils man-db
# The standing checks: the suites again under AddressSanitizer + UBSan (GoogleTest built from its
# sources with the same checks), and libFuzzer targets, which need clang.
ASAN_PACKAGES := $(TEST_PACKAGES) googletest
FUZZ_PACKAGES := $(GAME_PACKAGES) clang libclang-rt-14-dev
ASAN_BUILD ?= build-asan
FUZZ_BUILD ?= build-fuzz
FUZZERS := save_fuzz wav_fuzz
FUZZ_SECONDS ?= 30
SOAK_MINUTES ?= 30
# Lean and quick to build: tests only, lightly optimised.
SANITIZE_FLAGS := -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-O1 -g"
# The browser build: the compiler, the Ogg encoder for the sounds; its tests: a browser and
# Node.js with npm for the driver (puppeteer-core, locked in web/package-lock.json).
WEB_PACKAGES := $(GAME_PACKAGES) emscripten vorbis-tools
WEB_TEST_PACKAGES := $(WEB_PACKAGES) chromium
WEB_OUT ?= build-web

# Benchmark programs `make bench` runs, in order; each prints its figures beside its goal.
# BENCH_CPUS=0,1 pins them to those cores (the notes' figures are taken on two).
BENCHES := play_bench startup_bench renderer_bench boss_bench waves_bench combat_bench text_bench mixer_bench
BENCH_CPUS ?=

.DEFAULT_GOAL := build
.PHONY: run test test-native test-package deps-package-check test-asan asan-build fuzz soak test-web web bench build install package deps \
        deps-test deps-bench deps-package deps-asan deps-fuzz deps-web deps-web-test deps-npm bench-web web-node clean

# $(call need,PACKAGES): install the missing ones (as root) or name them and stop.
define need
	@missing=""; for p in $(1); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "please install:$$missing  (sudo apt-get install$$missing)"; exit 1; \
	  fi; \
	fi
endef

deps:
	$(call need,$(GAME_PACKAGES))
deps-test:
	$(call need,$(TEST_PACKAGES))
deps-bench:
	$(call need,$(BENCH_PACKAGES))
deps-package:
	$(call need,$(PACKAGE_PACKAGES))
deps-package-check:
	$(call need,$(PACKAGE_CHECK_PACKAGES))
deps-asan:
	$(call need,$(ASAN_PACKAGES))
deps-fuzz:
	$(call need,$(FUZZ_PACKAGES))
deps-web:
	$(call need,$(WEB_PACKAGES))
deps-web-test:
	$(call need,$(WEB_TEST_PACKAGES))
	@command -v npm >/dev/null || $(MAKE) --no-print-directory deps-npm
deps-npm:
	$(call need,nodejs npm)

# Options given here stay in the build folder's cache: `make run` after `make test` keeps the
# suites configured but builds only the game.
configure = @cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(1) >/dev/null

build: deps
	$(call configure,)
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic

run: build
	cd $(BUILD) && ./tarvic $(ARGS)

test: test-native test-package test-asan fuzz test-web

test-native: deps-test
	$(call configure,-DTARVIC_TESTS=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

asan-build: deps-asan
	@cmake -S . -B $(ASAN_BUILD) -DTARVIC_TESTS=ON -DTARVIC_SANITIZE=ON $(SANITIZE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD) -j $(JOBS)

test-asan: asan-build
	cd $(ASAN_BUILD) && ctest --output-on-failure -j $(JOBS)

# Each fuzzer for FUZZ_SECONDS from the seeds in fuzz/corpus/; what it learns stays in the
# build folder, and a crash leaves its input there and fails.
fuzz: deps-fuzz
	@cmake -S . -B $(FUZZ_BUILD) -DCMAKE_CXX_COMPILER=clang++ -DTARVIC_FUZZ=ON $(SANITIZE_FLAGS) >/dev/null
	@cmake --build $(FUZZ_BUILD) -j $(JOBS) --target $(FUZZERS)
	@for f in $(FUZZERS); do \
	  c=$(FUZZ_BUILD)/corpus/$$f; mkdir -p $$c; echo "== $$f, $(FUZZ_SECONDS) s"; \
	  $(FUZZ_BUILD)/fuzz/$$f -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	    -artifact_prefix=$(FUZZ_BUILD)/$$f- $$c fuzz/corpus/$${f%_fuzz} >$(FUZZ_BUILD)/$$f.log 2>&1; \
	  st=$$?; grep -E "^(#[0-9]+.*DONE|stat::number_of_executed_units|stat::peak_rss_mb)" $(FUZZ_BUILD)/$$f.log; \
	  if [ $$st != 0 ]; then tail -n 40 $(FUZZ_BUILD)/$$f.log; exit 1; fi; \
	done

# Autopilot runs over every level and difficulty under the sanitizer build (not part of test).
soak: asan-build
	$(ASAN_BUILD)/tools/soak/soak $(SOAK_MINUTES)

bench: deps-bench
	$(call configure,-DTARVIC_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target $(BENCHES)
	@cd $(BUILD)/bench && for b in $(BENCHES); do echo "== $$b"; $(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS)) ./$$b || exit 1; done

# Stripped, as the package is: a player needs no symbols (45 MB with them, 1.6 MB without).
install: build
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic_icons tarvic_docs
	cmake --install $(BUILD) --strip --prefix $(PREFIX)

package: deps-package build
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic_icons tarvic_docs
	@rm -f $(BUILD)/tarvic_*.deb
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/*.deb

# The .deb as Debian's archive checks it: lintian with no error and no warning.
test-package: deps-package-check package
	@bash tools/checks/package.sh $(BUILD)

web: deps-web
	@BUILD=$(BUILD) JOBS=$(JOBS) WEB_OUT=$(WEB_OUT) bash web/build-site.sh

# The browser driver (puppeteer-core, locked): Node.js 18 or newer; the browser is the
# system's, never a download.
web-node: deps-web-test
	@cd web && if [ ! -d node_modules/puppeteer-core ] || [ package-lock.json -nt node_modules/.package-lock.json ]; then \
	  PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error; fi

test-web: web web-node
	cd web && SITE=$(CURDIR)/$(WEB_OUT) REPLAY_NATIVE=$(CURDIR)/$(BUILD)/tools/replay/replay \
	  REPLAY_WEB=$(CURDIR)/build-web-obj/cmake/replay.js node tests/run.mjs

bench-web: web web-node
	cd web && SITE=$(CURDIR)/$(WEB_OUT) node tests/bench.mjs

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD)
	rm -rf $(BUILD) $(WEB_OUT) build-web-obj
