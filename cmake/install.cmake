# Installing for one user: see README (install rules are added here).
