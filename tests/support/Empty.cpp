// Shared test fixtures for the game live beside this file.
