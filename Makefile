# The two entry points: `make run` and `make test`. Each sets up what a fresh
# Debian machine lacks, builds with every core, and runs.
BUILD      ?= build
ASAN_BUILD ?= build-asan
JOBS       := $(shell nproc)

.PHONY: all deps configure build run test test-asan test-tsan fuzz bench format format-check clean

all: build

deps:
	@scripts/install-deps

$(BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo

$(ASAN_BUILD)/CMakeCache.txt: | deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DPELMORA_SANITIZE=ON

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j$(JOBS)

run: build
	$(BUILD)/pelmora --device-root $(BUILD)/device-root $(ARGS)

test: build
	cd $(BUILD) && ctest -j$(JOBS) --output-on-failure

test-asan: deps $(ASAN_BUILD)/CMakeCache.txt
	cmake --build $(ASAN_BUILD) -j$(JOBS)
	cd $(ASAN_BUILD) && ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 ctest -j$(JOBS) --output-on-failure

test-tsan: deps
	scripts/run-tsan

# Bounded libFuzzer runs of the NMEA sentence parsers, the PNG decoder,
# inflate and the skin loader (clang).
fuzz: deps
	gps/fuzz/run-nmea-fuzz 60
	skin/fuzz/run-png-fuzz 35
	skin/fuzz/run-skin-fuzz 30

bench: build
	@for b in $(BUILD)/bench/bench_*; do echo "== $$b"; $$b; done

# The house style of .clang-format: `format` rewrites, `format-check` reports.
format: deps
	scripts/format

format-check: deps
	scripts/format --check

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)
