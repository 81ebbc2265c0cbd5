/*
 * Keeps one process-wide identity record that InitAppIdentity fills.
 */
#include "model/app_identity.h"

AppIdentity& TheAppIdentity()
{
    static AppIdentity identity;
    return identity;
}

void InitAppIdentity()
{
    AppIdentity& id = TheAppIdentity();
    id.displayName = "Tessarch Series Map Editor";
    id.version = "1.0";
    id.appName = "TSSMapEditor";
    // Built from the fields above, so it must follow them: TSSMapEditor-v1.0-map-part.
    id.mapPartFormat = id.appName + "-v" + id.version + "-map-part";
}
