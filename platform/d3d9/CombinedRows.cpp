#include "platform/d3d9/CombinedRows.h"

CombinedRows::CombinedRows(const D3DMATRIX& m)
{
    const float* f = &m._11;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            value[row][column] = f[4 * row + column];
    diagonal[0] = value[0][0];
    diagonal[1] = value[1][1];
    // Only the diagonal, the moves and w's 1 may be other than zero.
    aligned = value[0][1] == 0.0 && value[0][2] == 0.0 && value[0][3] == 0.0
              && value[1][0] == 0.0 && value[1][2] == 0.0 && value[1][3] == 0.0
              && value[2][0] == 0.0 && value[2][1] == 0.0 && value[2][3] == 0.0
              && value[3][3] == 1.0;
}
