// Coefficient callbacks of the spaceplane's two airfoils, in the host's
// airfoil-callback form: angle (rad), Mach and Reynolds numbers in; lift,
// moment and drag coefficients out.
#pragma once

void WingCoefficients(double aoa, double M, double Re, double* cl, double* cm, double* cd);
void FinCoefficients(double beta, double M, double Re, double* cl, double* cm, double* cd);
