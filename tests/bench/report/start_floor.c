/* The start-up floor of the report benchmark: a C program that does nothing. Whatever a
   process costs to start and end on this machine (exec, the dynamic loader and libc, exit),
   this pays too, so the report's time over it is the report's own. */
int main(void) { return 0; }
