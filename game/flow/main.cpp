// The program's entry. The start-up sequence is built with the game flow; until then the
// program says that it cannot run the game and ends with a failure status, so that no script
// or caller takes it for a game that ran.
#include <cstdio>

int main()
{
    std::fputs("ostrel: the game is not runnable yet: the engine's frame loop and the game flow are"
               " not built so far.\n",
               stderr);
    return 1;
}
