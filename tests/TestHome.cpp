#include "TestHome.h"

TestHome::TestHome()
    : home_(qgetenv("HOME")),
      config_(qgetenv("XDG_CONFIG_HOME")),
      hadConfig_(qEnvironmentVariableIsSet("XDG_CONFIG_HOME")) {
    qputenv("HOME", folder.Path().toLocal8Bit());
    qunsetenv("XDG_CONFIG_HOME");
}

TestHome::~TestHome() {
    qputenv("HOME", home_);
    if (hadConfig_) {
        qputenv("XDG_CONFIG_HOME", config_);
    }
}
