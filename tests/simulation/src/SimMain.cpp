// The main of a simulation's test program: the --sim-* options first, the rest to GoogleTest.
#include <gtest/gtest.h>
#include "simulation/SimRun.h"

int main(int argc, char** argv)
{
    tolvan::sim::ParseOptions(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
