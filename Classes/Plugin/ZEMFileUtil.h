#pragma once

#include "Classes/Plugin/Value.h"

/// Files in the app's writable folder, by their names in it. Many names come from the server, so one that is absolute
/// or leads out of the folder is refused: it has no path, does not exist and cannot be written.
class ZEMFileUtil {
public:
    /// Whether the file exists or not.
    static std::string fullPathForFilename(const std::string& name);
    static bool isFileExist(const std::string& name);
    static std::string getFile(const std::string& name);
    static ValueMap getValueMapFromFile(const std::string& name);

    /// These replace the file as a whole, or leave it alone and return false. Its folder must exist.
    static bool saveFile(const std::string& name, const std::string& text);
    static bool saveFile(const std::string& name, const char* data, size_t length);
    /// For downloads: any name with "database.pd" in it stands for the configuration database.
    static bool saveFile(const std::string& name, const std::vector<char>& bytes);
    /// Where saveFile() of bytes puts a download of the name, as the HTTP client writes it; empty for a name that is
    /// refused.
    static std::string downloadPathOf(const std::string& name);

    /// The name may start with a slash, as "/image" does; it is still inside the writable folder.
    static bool createDirectory(const std::string& name);
    /// True if the file is gone afterwards.
    static bool deleteFile(const std::string& name);
};
