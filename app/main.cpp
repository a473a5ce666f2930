// Entry point; the command line is filled in with the headless driver.
int main() { return 0; }
