// SPDX-License-Identifier: MIT
// Writes the picture that the program must show after Setting or a first Start with the given
// fields, as the model of the drawing rules (tests/model) works it out, as a binary PPM: what
// the end-to-end suite and the checks of other machines compare the program's windows with.
// The top edge follows the drawing window's client area, 792 x 273 unless given (a maximised
// window's, say). The top edge's text goes to the standard output. The action run:K is a run
// in whose wait of step K (1 to 100) Start is clicked again, nesting a whole run in it.
// Usage: model_picture setting|run|run:K LEFT RIGHT BOTTOM RADIUS OUT.ppm [WIDTHxHEIGHT]

#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <string>

#include "ModelDemonstration.h"

namespace {

int Usage()
{
    std::fprintf(stderr, "usage: model_picture setting|run|run:K LEFT RIGHT BOTTOM RADIUS OUT.ppm [WIDTHxHEIGHT]\n");
    return 2;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 7 && argc != 8)
        return Usage();
    const std::string action = argv[1];
    int width = 792, height = 273, nestedAt = 0;
    char rest = 0;
    const bool nested = std::sscanf(argv[1], "run:%d%c", &nestedAt, &rest) == 1 && nestedAt >= 1 && nestedAt <= 100;
    if ((action != "setting" && action != "run" && !nested)
        || (argc == 8 && std::sscanf(argv[7], "%dx%d%c", &width, &height, &rest) != 2))
        return Usage();
    try {
        picture_model::Demonstration demonstration(width, height);
        demonstration.fields.left = argv[2];
        demonstration.fields.right = argv[3];
        demonstration.fields.bottom = argv[4];
        demonstration.fields.radius = argv[5];
        demonstration.LeaveEdgeField();
        if (action == "setting")
            demonstration.Setting();
        else if (nested)
            demonstration.Start([&](int step) {
                if (step == nestedAt)
                    demonstration.Start();
            });
        else
            demonstration.Start();
        for (const std::string& trap : demonstration.traps)
            std::fprintf(stderr, "%s\n", trap.c_str());
        if (!demonstration.traps.empty())
            return 1;

        const picture_model::Surface& surface = demonstration.Picture();
        std::ofstream out(argv[6], std::ios::binary);
        out << "P6\n" << surface.Width() << ' ' << surface.Height() << "\n255\n";
        std::string row(3 * std::size_t(surface.Width()), '\0');
        for (int y = 0; y < surface.Height(); ++y) {
            const std::uint8_t* bgr = surface.Row(y);
            for (std::size_t x = 0; x < row.size(); x += 3) {
                row[x] = char(bgr[x + 2]);
                row[x + 1] = char(bgr[x + 1]);
                row[x + 2] = char(bgr[x]);
            }
            out.write(row.data(), std::streamsize(row.size()));
        }
        out.close();
        if (!out)
            return 1;
        std::printf("%s\n", demonstration.fields.top.c_str());
        return 0;
    } catch (const std::exception& e) { // a field that the model does not read
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
}
