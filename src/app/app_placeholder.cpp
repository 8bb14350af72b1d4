// Keeps the app library non-empty until its first sources land.
