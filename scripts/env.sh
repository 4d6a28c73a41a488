# Shared settings of the build scripts (sourced).
KELVO_ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
# The compiler cache: the folder a preset configured by hand uses too (CMakeLists.txt).
export CCACHE_DIR="${CCACHE_DIR:-$HOME/.cache/kelvo-ccache}"
export CCACHE_MAXSIZE="${CCACHE_MAXSIZE:-5G}"
# Paths inside the checkout are hashed relative to it, so clones in other folders share the cache.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$KELVO_ROOT}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-true}"
# The larger targets compile with precompiled headers (cmake/PrecompiledHeaders.cmake): the cache
# hashes the precompiled header into each source that uses it, and may not refuse them for the
# macros of the header or its time stamps.
export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
# A precompiled header is tens of megabytes; the cache keeps the hash of each file it read by its
# inode and times, so that a build with a filled cache does not read it again for every source.
export CCACHE_INODECACHE="${CCACHE_INODECACHE:-true}"
KELVO_JOBS="${KELVO_JOBS:-$(nproc)}"
