// Writes the upper atmosphere's table as C++ initialisers, exact to the bit
// (hexadecimal floating point): upper_air_gen > upper_air_table.inc
#include <cstdio>

#include "host/physics/upper_air.h"

int main() {
    const auto table = host::integrateUpperTable();
    for (const double* column : {table->logPressure, table->logDensity}) {
        std::printf("{\n");
        for (int i = 0; i < host::kUpperPoints; ++i)
            std::printf("%a,\n", column[i]);
        std::printf("},\n");
    }
    return 0;
}
