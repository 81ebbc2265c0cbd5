#include "ui/config_file.h"

void LoadConfig()
{
}

void SaveConfig(bool)
{
}
