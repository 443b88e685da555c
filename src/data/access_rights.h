#pragma once
// Who may do what. The operations kept for the administrator are refused to every other
// account, to a logged-out program (after "Schimbare utilizator") included.
#include <QString>

// True only while the account "admin" is logged in.
bool este_admin();
