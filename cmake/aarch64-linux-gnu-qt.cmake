# The whole program for arm64: the cross toolchain, with Debian's arm64 Qt unpacked into the folder that
# LUMIVA_ARM64_SYSROOT names, and the host's own Qt tools (moc, rcc) to build with it.
include(${CMAKE_CURRENT_LIST_DIR}/aarch64-linux-gnu.cmake)
list(APPEND CMAKE_TRY_COMPILE_PLATFORM_VARIABLES LUMIVA_ARM64_SYSROOT)
set(arm64_libraries ${LUMIVA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu:${LUMIVA_ARM64_SYSROOT}/lib/aarch64-linux-gnu)
set(CMAKE_FIND_ROOT_PATH ${LUMIVA_ARM64_SYSROOT} /usr/aarch64-linux-gnu)
set(QT_HOST_PATH /usr)
set(QT_HOST_PATH_CMAKE_DIR /usr/lib/${CMAKE_HOST_SYSTEM_PROCESSOR}-linux-gnu/cmake)
# The libraries that Qt's libraries need in turn are found where they were unpacked.
set(CMAKE_EXE_LINKER_FLAGS_INIT -Wl,-rpath-link,${arm64_libraries})
set(CMAKE_SHARED_LINKER_FLAGS_INIT -Wl,-rpath-link,${arm64_libraries})
# qemu finds the arm64 libraries in the folder, but Qt, listing its plugin folder, does not: it is told.
set(CMAKE_CROSSCOMPILING_EMULATOR env QT_PLUGIN_PATH=${LUMIVA_ARM64_SYSROOT}/usr/lib/aarch64-linux-gnu/qt6/plugins
    qemu-aarch64-static -L ${LUMIVA_ARM64_SYSROOT})
