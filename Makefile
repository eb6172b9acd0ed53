# The two commands that matter: `make run` and `make test`. Both set up a
# fresh Debian machine first (scripts/install-deps).
BUILD ?= build
ASAN_BUILD ?= build-asan
PACKAGE_BUILD ?= build-package
FUZZ_BUILD ?= build-fuzz
BENCH_BUILD ?= build-bench
FUZZ_SECONDS ?= 60
FUZZ_TARGETS := game settings
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?=

# The game's windows on real window managers (tests/desktop/run.sh):
# mutter on X11 and as a headless Wayland compositor, xfwm4, openbox,
# weston and GNOME Shell (headless, on Wayland), each checked from outside;
# then mutter on X11 and GNOME Shell again with GTK's platform theme, as an
# ordinary install of Qt has it under GNOME and Xfce (xfwm4 too).
DESKTOP_SESSIONS := mutter-x11 xfwm4 openbox mutter-wayland weston gnome-shell
DESKTOP_THEMED_SESSIONS := mutter-x11 xfwm4 gnome-shell

.PHONY: deps build run test test-a11y test-desktop test-scale asan package fuzz bench bench-run transcripts clean

deps:
	./scripts/install-deps

$(BUILD)/CMakeCache.txt:
	cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS)

build: deps $(BUILD)/CMakeCache.txt
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(CURDIR) && ./$(BUILD)/murkfall

test: build
	QT_QPA_PLATFORM=offscreen ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

# The walkthroughs' expected transcripts written anew from the game as it
# stands (tests/replay/regenerate); `git diff tests/replay` shows the change.
transcripts: build
	./tests/replay/regenerate $(BUILD)

# The game played through the accessibility bus, as a screen reader sees it,
# on a private X server and session bus (tests/a11y/run.sh); then the menus
# again, with Orca speaking access keys; then on a braille display of 40
# cells with Orca's word wrap on (tests/a11y/braille_a11y.py); then a short
# game under mutter with XDG_CURRENT_DESKTOP=GNOME, where Qt takes GTK's
# platform theme, and one under headless GNOME Shell on Wayland, GNOME's own
# session.
test-a11y: build
	./tests/a11y/run.sh $(BUILD)
	MURKFALL_ORCA_ACCESS_KEYS=1 ./tests/a11y/run.sh $(BUILD) tests/a11y/murkfall_a11y.py --menus
	MURKFALL_BRAILLE_CELLS=40 MURKFALL_ORCA_WORD_WRAP=1 ./tests/a11y/run.sh $(BUILD) tests/a11y/braille_a11y.py
	@echo "a11y: a short game under mutter with GNOME named, where Qt takes GTK's platform theme"
	MURKFALL_A11Y_WM=mutter ./tests/a11y/run.sh $(BUILD) tests/a11y/murkfall_a11y.py --short
	@echo "a11y: a short game under GNOME Shell on Wayland, Orca hearing the keys from the compositor"
	MURKFALL_A11Y_WM=gnome-shell ./tests/a11y/run.sh $(BUILD) tests/a11y/murkfall_a11y.py --short

test-desktop: build
	@for s in $(DESKTOP_SESSIONS); do MURKFALL_DESKTOP_THEME=plain ./tests/desktop/run.sh $$s $(BUILD) || exit 1; done
	@for s in $(DESKTOP_THEMED_SESSIONS); do \
	  echo "desktop: $$s with GTK's platform theme"; \
	  MURKFALL_DESKTOP_THEME=gtk3 ./tests/desktop/run.sh $$s $(BUILD) || exit 1; \
	done

# The game photographed at the scales screens have, 100 % to 200 %, under
# openbox and mutter (tests/scale/run.sh).
test-scale: build
	./tests/scale/run.sh $(BUILD)

asan: deps
	cmake -S . -B $(ASAN_BUILD) -DCMAKE_BUILD_TYPE=Debug -DMURKFALL_SANITIZE=ON $(CMAKE_FLAGS)
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	QT_QPA_PLATFORM=offscreen ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
		ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS)

# The Debian package, from a Release build of the game alone, compiled and
# linked with the flags a Debian package build uses (dpkg-buildflags, with
# every hardening feature on: fortified functions, stack protector, PIE,
# read-only relocations bound at start-up). Given on every configure, so an
# existing build directory takes them too.
BUILDFLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: deps
	cmake -S . -B $(PACKAGE_BUILD) -DCMAKE_BUILD_TYPE=Release -DMURKFALL_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="$$($(BUILDFLAGS) CPPFLAGS) $$($(BUILDFLAGS) CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$($(BUILDFLAGS) LDFLAGS)" $(CMAKE_FLAGS)
	cmake --build $(PACKAGE_BUILD) -j $(JOBS)
	rm -f $(PACKAGE_BUILD)/murkfall_*.deb
	cd $(PACKAGE_BUILD) && cpack -G DEB
	@echo "package: $$(ls $(CURDIR)/$(PACKAGE_BUILD)/murkfall_*.deb)"

# The libFuzzer targets (clang, ASan, UBSan), each run for FUZZ_SECONDS on
# a corpus kept in the build directory and grown from the committed seeds.
# A crash leaves its input in $(FUZZ_BUILD)/artifacts.
fuzz: deps
	cmake -S . -B $(FUZZ_BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DMURKFALL_FUZZ=ON
	cmake --build $(FUZZ_BUILD) -j $(JOBS)
	@mkdir -p $(FUZZ_BUILD)/artifacts
	@for t in $(FUZZ_TARGETS); do \
	  mkdir -p $(FUZZ_BUILD)/corpus/$$t; \
	  echo "fuzz_$$t: $(FUZZ_SECONDS) s (log in $(FUZZ_BUILD)/fuzz_$$t.log)"; \
	  if ! $(FUZZ_BUILD)/fuzz/fuzz_$$t -max_total_time=$(FUZZ_SECONDS) -timeout=10 -print_final_stats=1 \
	      -artifact_prefix=$(CURDIR)/$(FUZZ_BUILD)/artifacts/ \
	      $(CURDIR)/$(FUZZ_BUILD)/corpus/$$t $(CURDIR)/fuzz/corpus/$$t > $(FUZZ_BUILD)/fuzz_$$t.log 2>&1; then \
	    tail -n 60 $(FUZZ_BUILD)/fuzz_$$t.log; exit 1; \
	  fi; \
	  grep -E 'INITED|DONE|stat::' $(FUZZ_BUILD)/fuzz_$$t.log; \
	done

# Benchmarks: a Release build of their own, never part of `make test`.
bench: deps
	cmake -S . -B $(BENCH_BUILD) -DMURKFALL_BENCH=ON -DCMAKE_BUILD_TYPE=Release $(CMAKE_FLAGS)
	cmake --build $(BENCH_BUILD) -j $(JOBS)

bench-run: bench
	./bench/run-all $(BENCH_BUILD)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(PACKAGE_BUILD) $(FUZZ_BUILD) $(BENCH_BUILD)
