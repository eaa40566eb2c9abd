#include "platform/core/Log.h"

int main(int argc, char** argv) {
    tovinka::platform::Log::write("tovinka: nothing to run yet");
    return 0;
}
