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

bench: deps
	cmake --preset bench
	cmake --build --preset bench -j $(JOBS)
	for b in build/bench/bench/*_bench; do $$b; done

clean:
	rm -rf build
