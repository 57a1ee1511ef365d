/*
 * Copies the sources of three fixed folders byte for byte into the pack, each under its folder's
 * destination with its own name and extension.
 */
#include "Tools/Packer/Steps.h"

namespace packer {

void packFiles(Pack& pack) {
    constexpr std::pair<std::string_view, std::string_view> kCopies[] = {
        {"Files", "app/"}, {"Shaders", "app/shaders/"}, {"Served", "server/"}};
    for (const auto& [folder, destination] : kCopies) {
        for (const Source& source : pack.sources(folder)) {
            pack.write(std::string(destination) + source.name + source.path.extension().string(), source.bytes(),
                       source.position());
        }
    }
}

}  // namespace packer
