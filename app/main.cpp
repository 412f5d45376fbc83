#include "app/Program.h"

int main()
{
    return lumiva::runLumiva();
}
