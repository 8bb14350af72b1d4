# Cross build for arm64 Linux with Debian's cross toolchain and the archive's multiarch
# arm64 libraries (scripts/install-cross-deps.sh arm64); programs built here, the tests and
# the build-time sound synthesizer included, run through qemu-user.
set(CMAKE_SYSTEM_NAME Linux)
set(CMAKE_SYSTEM_PROCESSOR aarch64)
set(CMAKE_LIBRARY_ARCHITECTURE aarch64-linux-gnu)

set(CMAKE_C_COMPILER aarch64-linux-gnu-gcc)
set(CMAKE_CXX_COMPILER aarch64-linux-gnu-g++)

# The arm64 libraries live in the host's own tree under /usr/lib/aarch64-linux-gnu, which
# CMake searches through the library architecture: there is no sysroot to re-root into.
# Tools found by the build are the host's.
set(CMAKE_FIND_ROOT_PATH_MODE_PROGRAM NEVER)

# pkg-config reads only the arm64 and the architecture-independent .pc files.
set(ENV{PKG_CONFIG_LIBDIR} "/usr/lib/aarch64-linux-gnu/pkgconfig:/usr/share/pkgconfig")
set(ENV{PKG_CONFIG_PATH} "")

find_program(METEORS_QEMU_AARCH64 qemu-aarch64-static REQUIRED)
set(CMAKE_CROSSCOMPILING_EMULATOR "${METEORS_QEMU_AARCH64}")
