# Shared by run.sh and test.sh: the packages a build needs and the build itself.
BUILD_PACKAGES=(cmake make g++ qt6-base-dev libgl-dev libxcb1-dev fonts-ipafont-gothic)

configure_and_build() { # build-dir [extra cmake args...]
    local dir=$1
    shift
    cmake -S "$top" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@" >/dev/null
    cmake --build "$dir" --parallel "$(nproc)"
}
