# What keeps a fresh build quick (a fresh `make test` builds everything twice,
# once plain and once with the sanitizers, and must stay well inside the time a
# two-core machine gets).
#
# - Precompiled headers: every target parses the standard library and glm once,
#   in its precompiled header, instead of once per source file; the tests add
#   GoogleTest, the physics files Bullet. Only system headers go in: a
#   precompiled header that held our own headers would rebuild every file of a
#   target whenever one of them changed.
# - Line tables only for the tests and the sanitizer build: full debug info is
#   most of an optimised compile's time, and a failing test or a sanitizer
#   report needs only file and line numbers. The game and its libraries keep
#   full debug info in the normal build for the debugger.
#   -DCRUSHLINE_FULL_DEBUG_INFO=ON brings it back everywhere.
option(CRUSHLINE_PCH "Precompile the heavy system headers" ON)
option(CRUSHLINE_FULL_DEBUG_INFO "Full debug info in the tests and the sanitizer build too" OFF)

set(CRUSHLINE_PCH_STD
  <algorithm> <array> <cmath> <cstdint> <cstdio> <cstring> <functional> <map> <memory> <optional>
  <string> <string_view> <unordered_map> <utility> <vector>)
set(CRUSHLINE_PCH_COMMON ${CRUSHLINE_PCH_STD} <glm/glm.hpp> <glm/gtc/quaternion.hpp>)

# crushline_pch(target [header ...]): the standard library, glm and the given
# headers. crushline_pch_std(target): the standard library only (build tools).
function(crushline_pch target)
  if(CRUSHLINE_PCH)
    target_precompile_headers(${target} PRIVATE ${CRUSHLINE_PCH_COMMON} ${ARGN})
  endif()
endfunction()
function(crushline_pch_std target)
  if(CRUSHLINE_PCH)
    target_precompile_headers(${target} PRIVATE ${CRUSHLINE_PCH_STD} ${ARGN})
  endif()
endfunction()

# crushline_line_tables(target): file and line numbers only (see above).
function(crushline_line_tables target)
  if(NOT CRUSHLINE_FULL_DEBUG_INFO)
    target_compile_options(${target} PRIVATE -g1)
  endif()
endfunction()

if(CRUSHLINE_SANITIZE AND NOT CRUSHLINE_FULL_DEBUG_INFO)
  add_compile_options(-g1)
endif()
