# ZENOR_HARDEN builds every target with the hardening Debian gives the programs it ships
# (dpkg-buildflags with hardening=+all on Debian 12): checked buffer functions
# (_FORTIFY_SOURCE=2, which needs an optimised build), a guard on stack buffers, format strings
# checked, relocations read-only after start-up (relro) and resolved at start-up (bindnow), and
# a position-independent executable. Only for ELF builds: on mingw the fortified functions and
# the stack guard would make zenor.exe need libssp-0.dll.
option(ZENOR_HARDEN "Build with Debian's hardening flags (fortify, stack protector, relro, bindnow, PIE)" OFF)
if(ZENOR_HARDEN AND NOT WIN32)
  include(CheckPIESupported)
  check_pie_supported()
  set(CMAKE_POSITION_INDEPENDENT_CODE ON)
  target_compile_definitions(zenor_options INTERFACE _FORTIFY_SOURCE=2)
  target_compile_options(zenor_options INTERFACE -fstack-protector-strong -Wformat -Werror=format-security)
  target_link_options(zenor_options INTERFACE LINKER:-z,relro LINKER:-z,now)
endif()
