# The README's commands. Each installs what it is missing on Debian first (as root; otherwise it
# names the packages and stops).
#   make run [ARGS=...]   the game and its sounds only, then start it (e.g. ARGS=--help)
#   make test             the native suite, then the other standing checks
#   make bench            the benchmarks
#   make install          the game into PREFIX (default /usr/local), under DESTDIR if set
#   make package          a .deb in build/
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
ARGS ?=

# What each command needs; GoogleTest and Google Benchmark only where they are used.
GAME_PACKAGES := cmake g++ make pkg-config libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri \
                 nlohmann-json3-dev libstb-dev
TEST_PACKAGES := $(GAME_PACKAGES) libgtest-dev
BENCH_PACKAGES := $(GAME_PACKAGES) libbenchmark-dev
PACKAGE_PACKAGES := $(GAME_PACKAGES) dpkg-dev file

# Benchmark programs `make bench` runs, in order; each prints its figures beside its goal.
# BENCH_CPUS=0,1 pins them to those cores (the notes' figures are taken on two).
BENCHES := play_bench startup_bench renderer_bench boss_bench waves_bench combat_bench text_bench mixer_bench
BENCH_CPUS ?=

.DEFAULT_GOAL := build
.PHONY: run test test-native bench build install package deps deps-test deps-bench deps-package clean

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

# Options given here stay in the build folder's cache: `make run` after `make test` keeps the
# suites configured but builds only the game.
configure = @cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(1) >/dev/null

build: deps
	$(call configure,)
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic

run: build
	cd $(BUILD) && ./tarvic $(ARGS)

test: test-native

test-native: deps-test
	$(call configure,-DTARVIC_TESTS=ON)
	@cmake --build $(BUILD) -j $(JOBS)
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

bench: deps-bench
	$(call configure,-DTARVIC_BENCH=ON)
	@cmake --build $(BUILD) -j $(JOBS) --target $(BENCHES)
	@cd $(BUILD)/bench && for b in $(BENCHES); do echo "== $$b"; $(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS)) ./$$b || exit 1; done

install: build
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic_icons
	cmake --install $(BUILD) --prefix $(PREFIX)

package: deps-package build
	@cmake --build $(BUILD) -j $(JOBS) --target tarvic_icons
	cd $(BUILD) && cpack -G DEB
	@ls -l $(BUILD)/*.deb

clean:
	rm -rf $(BUILD)
