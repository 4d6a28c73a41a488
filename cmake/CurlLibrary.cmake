# libcurl is loaded by the first transfer (src/base/curlapi.h), by the soname of the library this
# build compiles against: libcurl.so.4 for the OpenSSL flavour, libcurl-gnutls.so.4 for the GnuTLS
# one. It sets
#   KELVO_CURL_SONAME        that soname
#   KELVO_CURL_PACKAGE       the Debian package that holds the library (for the package's
#                            dependency), libcurl4 when dpkg cannot tell
#   KELVO_CURL_MIN_VERSION   the oldest libcurl the transfers work with: CURLOPT_PROTOCOLS_STR,
#                            which limits a transfer to the protocols it may use, came with 7.85.0
set(KELVO_CURL_MIN_VERSION 7.85.0)
find_package(CURL ${KELVO_CURL_MIN_VERSION} REQUIRED)

get_target_property(_kelvo_curl_file CURL::libcurl LOCATION)
if(NOT _kelvo_curl_file)
  list(GET CURL_LIBRARIES 0 _kelvo_curl_file)
endif()
file(REAL_PATH "${_kelvo_curl_file}" _kelvo_curl_real)
execute_process(COMMAND ${CMAKE_OBJDUMP} -p "${_kelvo_curl_real}"
                OUTPUT_VARIABLE _kelvo_curl_headers RESULT_VARIABLE _kelvo_curl_result)
if(NOT _kelvo_curl_result EQUAL 0 OR NOT _kelvo_curl_headers MATCHES "SONAME +([^\n]+)")
  message(FATAL_ERROR "The soname of ${_kelvo_curl_real} cannot be read (objdump -p)")
endif()
string(STRIP "${CMAKE_MATCH_1}" KELVO_CURL_SONAME)

set(KELVO_CURL_PACKAGE libcurl4)
execute_process(COMMAND dpkg-query -S "${_kelvo_curl_real}"
                OUTPUT_VARIABLE _kelvo_curl_owner RESULT_VARIABLE _kelvo_curl_result
                ERROR_QUIET)
if(_kelvo_curl_result EQUAL 0 AND _kelvo_curl_owner MATCHES "^([^:, ]+)")
  set(KELVO_CURL_PACKAGE ${CMAKE_MATCH_1})
else()
  message(STATUS "dpkg does not know ${_kelvo_curl_real}: the package depends on libcurl4")
endif()
message(STATUS "libcurl: ${KELVO_CURL_SONAME} of ${KELVO_CURL_PACKAGE}, at least ${KELVO_CURL_MIN_VERSION}")
