# The two commands of the README. Both install what is missing on Debian first.
BUILD ?= build
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := cmake g++ make pkg-config libsdl2-dev libgles-dev libegl-dev libgl1-mesa-dri \
            nlohmann-json3-dev libstb-dev libgtest-dev libbenchmark-dev

.PHONY: run test build deps clean bench

deps:
	@missing=""; for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || missing="$$missing $$p"; done; \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "installing:$$missing"; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing >/dev/null || exit 1; \
	  else \
	    echo "please install:$$missing  (sudo apt-get install$$missing)"; exit 1; \
	  fi; \
	fi

build: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD) && ./tarvic

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# Every benchmark, each figure beside its goal. BENCH_CPUS=0,1 pins the run to those cores
# (the figures in the notes are taken on two).
BENCH_CPUS ?=
bench: deps
	@cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	@cmake --build $(BUILD) -j $(JOBS) --target benchmarks
	$(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS)) cmake --build $(BUILD) --target run_benchmarks

clean:
	rm -rf $(BUILD)
