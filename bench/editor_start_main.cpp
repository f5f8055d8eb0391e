// SPDX-License-Identifier: MIT
// The editor started exactly as its own main starts it, watched until its first painted frame.
#include "app/vantrel_app.h"
#include "first_frame_probe.h"

int main(int argc, char* argv[]) {
    vantrel::CVantrelApp app(argc, argv);
    vantrel::bench::FirstFrameProbe probe(app);
    app.InitInstance();
    return 0;
}
