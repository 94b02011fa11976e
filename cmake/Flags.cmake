# Reproducible 64-bit float results: no contraction into fused multiply-add, no fast-math,
# no host-specific instruction set. Warnings are errors everywhere.
add_compile_options(-Wall -Wextra -Wpedantic -Werror -ffp-contract=off -fno-fast-math)

set(ATMOSPHERE_SANITIZE "" CACHE STRING
    "Sanitizer build: empty, 'address' (ASan+UBSan), 'thread' or 'fuzz' (ASan+UBSan, libFuzzer's coverage; clang)")
if(ATMOSPHERE_SANITIZE STREQUAL "fuzz")
  add_compile_options(-fsanitize=fuzzer-no-link,address,undefined -fno-omit-frame-pointer
                      -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ATMOSPHERE_SANITIZE STREQUAL "address")
  add_compile_options(-fsanitize=address,undefined -fno-omit-frame-pointer -fno-sanitize-recover=undefined)
  add_link_options(-fsanitize=address,undefined)
elseif(ATMOSPHERE_SANITIZE STREQUAL "thread")
  add_compile_options(-fsanitize=thread -fno-omit-frame-pointer)
  add_link_options(-fsanitize=thread)
elseif(NOT ATMOSPHERE_SANITIZE STREQUAL "")
  message(FATAL_ERROR "ATMOSPHERE_SANITIZE must be empty, 'address', 'thread' or 'fuzz'")
endif()
