// Windows: exp and pow are the C runtime DLL's (msvcrt.dll), as they are the C runtime's on
// every platform. mingw-w64's static library has x87 versions of its own that the linker
// would otherwise take first: several times slower, and their results follow the calling
// thread's x87 precision setting. The import library holds only the DLL's address entries
// for these two (__imp_exp, __imp_pow), so the definitions here call through them; being
// part of this library, they come before the toolchain's on the link line.
extern "C" {
extern double (*__imp_exp)(double);
extern double (*__imp_pow)(double, double);

// Below ln(2^-1075) = -745.1332... the exact exp rounds to 0, so an argument below -746 is
// raised to -746 (exp 0 as well): the result is unchanged on a correct runtime, and one that
// mishandles far-out arguments (wine's answers 1 + x from -1024 down) never sees them.
// NaN passes unchanged.
double exp(double x) { return __imp_exp(x < -746.0 ? -746.0 : x); }

double pow(double x, double y) { return __imp_pow(x, y); }
}
