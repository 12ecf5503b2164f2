# Configure check answers, written by tools/setup.sh (TOLVAN_WRITE_DEP_CHECKS=1).
set(cmake_package_name "GTest" CACHE INTERNAL "")
set(generated_dir "/var/cache/tolvan-seed/build/x86_64-w64-mingw32/googletest/googletest/generated" CACHE INTERNAL "")
set(targets_export_name "GTestTargets" CACHE INTERNAL "")
