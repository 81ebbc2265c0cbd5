#pragma once

#include <string>

// The editor's identity strings, set once at start-up.
struct AppIdentity
{
    std::string displayName;
    std::string version;
    std::string appName;
    std::string mapPartFormat; // the clipboard format of map parts
};

AppIdentity& TheAppIdentity();

// Fills the record with the editor's identity.
void InitAppIdentity();
