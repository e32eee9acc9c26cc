#pragma once
// Machines whose golfers are suspended after their player left the session; a new connection
// starts with none.

namespace engine::net {
void SuspendRemote(int id);
bool IsRemoteSuspended(int id);
void ClearSuspendedRemotes();
} // namespace engine::net
