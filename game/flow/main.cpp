// The program's entry. The start-up sequence is built with the game flow; until then the
// program only reports that it is not runnable yet.
#include <cstdio>

int main()
{
    std::puts("ostrel: the game is not runnable yet.");
    return 0;
}
