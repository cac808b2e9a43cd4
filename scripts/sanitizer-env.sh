# Sourced by the scripts that run sanitizer builds (from the project's top folder): the leak checker's
# suppressions, the GL driver loaded from the start, and undefined behaviour as a hard stop.
export LSAN_OPTIONS="suppressions=$PWD/.ci/lsan.supp:print_suppressions=0"
# The GL driver is loaded and unloaded at run time; unloaded, its allocations show as leaks from an unknown
# module that no suppression can name. Loaded from the start, it stays until the leak check has run.
mesa=()
for lib in /usr/lib/x86_64-linux-gnu/dri/swrast_dri.so /usr/lib/x86_64-linux-gnu/libEGL_mesa.so.0 \
    /usr/lib/x86_64-linux-gnu/libGLX_mesa.so.0; do
    [ -e "$lib" ] && mesa+=("$lib")
done
export LD_PRELOAD="$(IFS=:; echo "${mesa[*]}")"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
