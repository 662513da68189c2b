# Sourced by the build scripts: sets `generator` to Ninja where it is installed (a clean build is
# a good deal faster than with Make), and clears a build folder that an earlier run configured
# with the other generator, which CMake would refuse.
# Needs `build` set to the build folder.
generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ -f "$build/CMakeCache.txt" ]; then
    current=$(sed -n 's/^CMAKE_GENERATOR:INTERNAL=//p' "$build/CMakeCache.txt")
    wanted=${generator[1]:-Unix Makefiles}
    [ "$current" = "$wanted" ] || rm -rf "$build"
fi
