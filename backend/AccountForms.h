#pragma once

class LoginCheck;
namespace engine {
class Transform;
}

// The account forms a login controller drives, under `parent`: the register
// (bind) form with the recovery-mail button, the identity panel and the minor
// notice. Shared by the login scene and the lobby's account panel.
void BuildAccountForms(LoginCheck* login, engine::Transform* parent);
