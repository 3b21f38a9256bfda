# Short forms for those who have make; `./run.sh` and `./test.sh` need only
# bash and do the same.
JOBS ?= $(shell ./scripts/build-jobs.sh)
RUN_ARGS ?=
export JOBS

.PHONY: deps build run test test-default test-asan test-tsan test-fuzz bench clean

deps:
	./scripts/install-deps.sh

build: deps
	cmake --preset default
	cmake --build --preset default -j $(JOBS)

run:
	./run.sh $(RUN_ARGS)

test:
	./test.sh

test-default test-asan test-tsan: test-%: deps
	cmake --preset $*
	cmake --build --preset $* -j $(JOBS)
	ctest --preset $*

test-fuzz: deps
	./scripts/run-fuzz.sh $(JOBS)

# BENCH_CPUS pins the runs to those cores (taskset -c), e.g. BENCH_CPUS=14.
BENCH_CPUS ?=
bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	@echo "bench: a program with ratio lines runs each benchmark 9 times, in random interleaving, and each"
	@echo "bench: line compares the two sides' medians (CPU time unless its clocks column says otherwise)"
	@echo "bench: $$(getconf _NPROCESSORS_ONLN) cores online, $(if $(BENCH_CPUS),each program pinned to $(BENCH_CPUS),not pinned), load $$(cut -d' ' -f1-3 /proc/loadavg)"
	for b in build/bench/bench/*_bench; do $(if $(BENCH_CPUS),taskset -c $(BENCH_CPUS) )$$b; done
	@echo "bench: done, load $$(cut -d' ' -f1-3 /proc/loadavg)"

clean:
	rm -rf build
