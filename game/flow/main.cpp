// The program's entry: the game runs as GameProgram describes.
#include "game/flow/GameProgram.h"

int main(int argc, char** argv)
{
    GameProgram program(argc, argv);
    return program.run();
}
