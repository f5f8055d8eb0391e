// SPDX-License-Identifier: MIT
// The editor's main().

#include "app/vantrel_app.h"

int main(int argc, char* argv[]) {
    vantrel::AnswerHelpOrVersion(argc, argv);
    vantrel::CVantrelApp app(argc, argv);
    app.InitInstance();
    return 0;
}
