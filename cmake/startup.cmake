# What the start of the interpreter costs: the allocator and the link.
#
# mimalloc is built from third_party/ and linked in, with its options set in
# code rather than read from the environment. OSTRUNE_SHARED_MIMALLOC links
# the system's shared library instead (libmimalloc-dev), and the sanitizer
# build always does: its run-time must own malloc, which a malloc defined in
# the executable would take from it.
option(OSTRUNE_SHARED_MIMALLOC "Link the system's shared mimalloc instead of the one in third_party/" OFF)
if(OSTRUNE_SHARED_MIMALLOC OR OSTRUNE_SANITIZE)
  find_package(mimalloc REQUIRED)
  set(OSTRUNE_MIMALLOC mimalloc)
else()
  add_subdirectory(third_party/mimalloc)
  set(OSTRUNE_MIMALLOC ostrune_mimalloc)
endif()

# Relative relocations packed (RELR): the loader applies a few hundred words
# instead of four thousand 24-byte records.
include(CheckLinkerFlag)
check_linker_flag(CXX "-Wl,-z,pack-relative-relocs" OSTRUNE_HAS_PACKED_RELOCS)
if(OSTRUNE_HAS_PACKED_RELOCS)
  add_link_options(-Wl,-z,pack-relative-relocs)
endif()

# Each function and datum in a section of its own, and the linker drops those
# nothing uses: a smaller executable, fewer pages to map.
if(NOT OSTRUNE_SANITIZE)
  add_compile_options(-ffunction-sections -fdata-sections)
  add_link_options(-Wl,--gc-sections)
endif()
