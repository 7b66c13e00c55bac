#pragma once

#include "platform/d3d9/D3D9Types.h"

#ifdef __SSE2__
#include <emmintrin.h>
#endif

// The rows of a transformation matrix in double precision, which transform a position with
// the arithmetic of x * _11 + y * _21 + z * _31 + _41 (and likewise for y, z and w), two
// columns at a time where the processor has SSE2: the same operations in the same order,
// so the same values.
class CombinedRows
{
public:
    CombinedRows() = default;
    explicit CombinedRows(const D3DMATRIX& m);

    // True when x, y and z each map to their own axis alone and w is 1: scales and moves
    // under an orthographic projection, as a 2-D game draws its sprites and text.
    bool axisAligned() const { return aligned; }

    void transform(double x, double y, double z, double* cx, double* cy, double* cz,
                   double* cw) const
    {
#ifdef __SSE2__
        const __m128d vx = _mm_set1_pd(x), vy = _mm_set1_pd(y), vz = _mm_set1_pd(z);
        double out[4];
        for (int half = 0; half < 4; half += 2) {
            const auto row = [&](int r) { return _mm_loadu_pd(&value[r][half]); };
            const __m128d sum = _mm_add_pd(_mm_add_pd(_mm_add_pd(_mm_mul_pd(vx, row(0)),
                                                                 _mm_mul_pd(vy, row(1))),
                                                      _mm_mul_pd(vz, row(2))),
                                           row(3));
            _mm_storeu_pd(out + half, sum);
        }
        *cx = out[0];
        *cy = out[1];
        *cz = out[2];
        *cw = out[3];
#else
        double* out[4] = {cx, cy, cz, cw};
        for (int c = 0; c < 4; ++c)
            *out[c] = x * value[0][c] + y * value[1][c] + z * value[2][c] + value[3][c];
#endif
    }

    // transform() of an axis-aligned matrix for finite x, y and z, whose w is 1: the terms
    // of the other coordinates are products with zero, which add nothing but the sign of a
    // zero sum, and no sum after keeps that sign. Three products instead of sixteen.
    void transformAxisAligned(double x, double y, double z, double* cx, double* cy,
                              double* cz) const
    {
#ifdef __SSE2__
        const __m128d sum = _mm_add_pd(_mm_mul_pd(_mm_set_pd(y, x), _mm_loadu_pd(diagonal)),
                                       _mm_loadu_pd(value[3]));
        double out[2];
        _mm_storeu_pd(out, sum);
        *cx = out[0];
        *cy = out[1];
        *cz = _mm_cvtsd_f64(_mm_add_sd(_mm_mul_sd(_mm_set_sd(z), _mm_set_sd(value[2][2])),
                                       _mm_set_sd(value[3][2])));
#else
        *cx = x * value[0][0] + value[3][0];
        *cy = y * value[1][1] + value[3][1];
        *cz = z * value[2][2] + value[3][2];
#endif
    }

private:
    double value[4][4] = {};
    double diagonal[2] = {}; // the x and y scales, side by side
    bool aligned = false;
};
