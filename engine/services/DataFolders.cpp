/*
 * Joins a shared folder prefix and a name by plain concatenation, adding no separator.
 */
#include "services/DataFolders.h"

std::string engineDataFolder;
std::string programDataFolder;

std::string engineFile(const std::string& name) {
    return engineDataFolder + name;
}

std::string programFile(const std::string& name) {
    return programDataFolder + name;
}
