@echo off
rem Starts Tarnivel in its data folder, where it finds its pictures, font and shaders. pushd
rem takes a path with spaces, and a network path (\\server\share\...), for which it lends a
rem drive letter until popd.
pushd "%~dp0data"
tarnivel.exe
set status=%errorlevel%
popd
exit /b %status%
