# What building needs from the system, and getting it: each need_* call
# notes a Debian package when its command or file is missing, and
# install_needed installs them all (as root on Debian) or says exactly what
# to install and stops. Sourced by ./daybook and scripts/test.
#
#   need_command COMMAND PACKAGE    the package when COMMAND is not on PATH
#   need_file PATH PACKAGE          the package when PATH does not exist
#   install_needed WHO              WHO names the script in its messages

needed=""

need_command() {
    command -v "$1" >/dev/null 2>&1 || needed="$needed $2"
}

need_file() {
    [ -e "$1" ] || needed="$needed $2"
}

# The C++20 compiler: c++ or g++ will do.
need_compiler() {
    command -v c++ >/dev/null 2>&1 || command -v g++ >/dev/null 2>&1 || needed="$needed g++"
}

install_needed() {
    [ -n "$needed" ] || return 0
    if [ "$(id -u)" = 0 ] && command -v apt-get >/dev/null 2>&1; then
        echo "$1: installing:$needed" >&2
        apt-get update -qq
        DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $needed
        needed=""
        return 0
    fi
    echo "$1: missing:$needed" >&2
    if command -v apt-get >/dev/null 2>&1; then
        echo "$1: install them with:  sudo apt-get install$needed  (or run this as root)" >&2
    else
        echo "$1: install your system's packages of these (Debian names): cmake, a C++20 compiler," >&2
        echo "$1: ninja and libharu with its headers (hpdf.h), as the list above needs" >&2
    fi
    exit 1
}
