// Paints the game's icons for the browser page (app/web/page/icons/): the sizes phones and
// browsers ask for, and a maskable one for home screens that cut icons to their own shape.
//   carving-army-icons FOLDER
#include <filesystem>
#include <iostream>
#include <string>

#include "content/art/AppIcon.h"

int main(int argc, char** argv) {
    if (argc != 2) {
        std::cerr << "usage: carving-army-icons FOLDER\n";
        return 2;
    }
    const std::filesystem::path folder = argv[1];
    struct Icon {
        const char* file;
        int size;
        bool maskable;
    };
    for (const Icon& icon : {Icon{"icon-180.png", 180, false}, Icon{"icon-192.png", 192, false},
                             Icon{"icon-512.png", 512, false}, Icon{"icon-maskable-512.png", 512, true}}) {
        if (!AppIcon::Paint(icon.size, icon.maskable)->SavePng(folder / icon.file))
            return 1;
        std::cout << (folder / icon.file).string() << "\n";
    }
    return 0;
}
