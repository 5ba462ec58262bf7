# The front door: make play, make test, make bench.
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
# A few seconds of every fuzz target, with ASan; FUZZ_SECONDS=600 for a long run.
FUZZ_SECONDS ?= 5
export JOBS FUZZ_SECONDS
MAKEFLAGS += --no-print-directory

.PHONY: play build-play deps-player test test-asan fuzz bench pictures build build-asan deps clean web serve dist site deps-web deps-dist

# The player's build: only what playing needs, the game alone, in build-play/.
play: build-play
	@./build-play/zibozabo

build-play: deps-player
	@bash scripts/build.sh play $(JOBS)

deps-player:
	@bash scripts/install-deps.sh player

# The developers' builds: tests, benchmarks, sanitizers, fuzz targets. Each run ends with a
# line that gives its verdict.
test: deps
	@bash scripts/check.sh test

test-asan: deps
	@bash scripts/check.sh test-asan

fuzz: deps
	@bash scripts/check.sh fuzz

# The terminal's footprint is the player's build's, which is what players run.
bench: build build-play
	@bash bench/run.sh build
	@bash bench/build/rebuild.sh default
	@bash bench/terminal/footprint.sh build-play/zibozabo
	@bash bench/web/bench.sh

# The game as a web page (emscripten), in build-web/page/: a static folder any server can serve,
# and build-web/single/zibozabo.html, the page in one file.
web: deps-web
	@bash scripts/build.sh web $(JOBS)
	@echo "The page for a web server: build-web/page/ (make serve plays it here); in one file: build-web/single/zibozabo.html"

deps-web:
	@bash scripts/install-deps.sh web

# What a family installs, in dist/: the Debian package, the page in one HTML file, the page
# folder as a zip; SHA256SUMS over them, the release's notes and the game's site (dist/site/),
# which holds them all.
dist: deps-dist
	@bash scripts/dist.sh dist $(JOBS)

# The game's site, in dist/site/: the same run, since the site offers the products themselves.
site: dist

deps-dist:
	@bash scripts/install-deps.sh dist

# The page on this machine only, at the address it prints; PORT=8000 unless said otherwise.
PORT ?= 8000
serve: web
	@node web/tools/serve.mjs build-web/page $(PORT)

# The README's pictures of the game, played on the headless host (docs/screenshots/), and the
# page's icons (web/).
pictures: build
	@./build/tools/zz_pictures docs/screenshots
	@./build/tools/zz_make_icons --page web

build: deps
	@bash scripts/build.sh default $(JOBS)

build-asan: deps
	@bash scripts/build.sh asan $(JOBS)

deps:
	@bash scripts/install-deps.sh developer

clean:
	rm -rf build build-asan build-fuzz build-play build-deb build-web dist
