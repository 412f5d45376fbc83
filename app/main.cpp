#include "app/Program.h"

int main(int argc, char** argv)
{
    return lumiva::runLumiva(argc, argv);
}
